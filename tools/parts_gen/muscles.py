"""The muscles of one side (left, x > 0), each between its attachments on the bones.

Every entry: (key, name, layer group, tubes, description). Coordinates are metres in the body's
frame (y up from the soles, the body facing -z, its left at +x)."""

from soft_tissue import tube

HEAD = "Head and neck muscles"
TRUNK = "Trunk muscles"
ARM = "Shoulder and arm muscles"
FLEX = "Forearm flexors"
EXT = "Forearm extensors"
HAND = "Hand muscles"
HIP = "Hip muscles"
THIGH = "Thigh muscles"
LEG = "Leg muscles"

X = (1, 0, 0)
Y = (0, 1, 0)
Z = (0, 0, 1)

MUSCLES = [
    # --- Head and neck -----------------------------------------------------------------------
    ("temporalis", "temporalis", HEAD,
     [tube([(0.077, 1.690, 0.010), (0.078, 1.650, -0.012), (0.068, 1.600, -0.022), (0.047, 1.575, -0.022)], 0.030, Z, 0.25, 0.22)],
     "The temporalis is a fan-shaped muscle that fills the shallow hollow on the side of the skull above the ear. Its fibres "
     "converge into a strong tendon that passes under the cheekbone to the coronoid process of the mandible. It closes the jaw "
     "and pulls it back, and can be felt tightening at the temple when the teeth are clenched."),
    ("masseter", "masseter", HEAD,
     [tube([(0.060, 1.588, -0.040), (0.064, 1.550, -0.022), (0.060, 1.515, -0.006)], 0.017, Z, 0.6, 0.45)],
     "The masseter is a thick, square muscle on the side of the face, running from the cheekbone down to the outer surface of "
     "the angle of the mandible. It is the main chewing muscle: it raises the lower jaw with great force, and it bulges under "
     "the skin when the teeth are pressed together."),
    ("medial_pterygoid", "medial pterygoid", HEAD,
     [tube([(0.030, 1.578, -0.025), (0.038, 1.545, -0.012), (0.046, 1.518, -0.002)], 0.007)],
     "The medial pterygoid lies on the inner side of the ramus of the mandible, mirroring the masseter on the outside. It runs "
     "from the base of the skull down to the inner surface of the jaw's angle and helps close the mouth and grind food from "
     "side to side."),
    ("lateral_pterygoid", "lateral pterygoid", HEAD,
     [tube([(0.028, 1.582, -0.032), (0.038, 1.585, -0.018), (0.049, 1.586, -0.006)], 0.005)],
     "The lateral pterygoid is a short muscle running almost horizontally from the base of the skull to the neck of the "
     "mandible's condyle. It pulls the jaw forwards, opens the mouth and moves the chin from side to side when chewing."),
    ("buccinator", "buccinator", HEAD,
     [tube([(0.046, 1.560, -0.058), (0.040, 1.552, -0.074), (0.030, 1.548, -0.088)], 0.008, Y, 0.6, 0.45)],
     "The buccinator forms the muscular wall of the cheek. It presses the cheek against the teeth, keeping food between them "
     "while chewing, and it tightens when blowing or whistling."),
    ("frontalis", "frontalis", HEAD,
     [tube([(0.030, 1.715, -0.098), (0.032, 1.690, -0.108), (0.032, 1.660, -0.109)], 0.024, X, 0.7, 0.15)],
     "The frontalis is the thin sheet of muscle over the forehead, the front belly of the scalp muscle. It raises the eyebrows "
     "and wrinkles the forehead in surprise or attention."),
    ("orbicularis_oculi", "orbicularis oculi", HEAD,
     [tube([(0.020, 1.640, -0.102), (0.033, 1.656, -0.104), (0.048, 1.645, -0.101), (0.050, 1.628, -0.099),
            (0.034, 1.620, -0.103), (0.020, 1.630, -0.102)], 0.005, None, 1.0)],
     "The orbicularis oculi is a ring of muscle around the eye. Its inner part closes the eyelids gently in blinking and "
     "sleep; its outer part screws the eye shut against bright light and draws the crow's-feet of a smile."),
    ("zygomaticus_major", "zygomaticus major", HEAD,
     [tube([(0.058, 1.602, -0.072), (0.044, 1.578, -0.085), (0.028, 1.556, -0.094)], 0.0045)],
     "The zygomaticus major runs from the cheekbone down to the corner of the mouth. It draws the corner of the mouth upwards "
     "and outwards, and is the main muscle of smiling."),
    ("sternocleidomastoid", "sternocleidomastoid", HEAD,
     [tube([(0.058, 1.585, 0.030), (0.052, 1.540, 0.000), (0.038, 1.490, -0.040), (0.020, 1.445, -0.082)], 0.011)],
     "The sternocleidomastoid runs diagonally down the side of the neck from the mastoid process behind the ear to the top of "
     "the sternum and the inner end of the clavicle. Acting alone it turns the head to the opposite side and tilts it towards "
     "the shoulder; together the two muscles bend the neck forwards."),
    ("splenius_capitis", "splenius capitis", HEAD,
     [tube([(0.006, 1.460, 0.078), (0.025, 1.520, 0.080), (0.048, 1.584, 0.060)], 0.014, X, 0.6, 0.4)],
     "The splenius capitis is a broad strap at the back of the neck, running from the spinous processes of the lower neck and "
     "upper back up to the back of the skull behind the ear. It pulls the head back and turns it to the same side."),
    ("levator_scapulae", "levator scapulae", HEAD,
     [tube([(0.038, 1.565, 0.030), (0.050, 1.500, 0.055), (0.064, 1.446, 0.086)], 0.008)],
     "The levator scapulae runs down the side of the neck from the upper neck vertebrae to the upper corner of the shoulder "
     "blade. As its name says, it lifts the scapula, as in shrugging, and helps bend the neck to the side."),
    ("anterior_scalene", "anterior scalene", HEAD,
     [tube([(0.024, 1.535, 0.002), (0.030, 1.495, -0.014), (0.036, 1.458, -0.028)], 0.005)],
     "The anterior scalene runs from the neck vertebrae down to the first rib, deep in the side of the neck. It raises the "
     "first rib in deep breathing and bends the neck; the nerves to the arm and the subclavian artery pass just behind it."),
    ("middle_scalene", "middle scalene", HEAD,
     [tube([(0.030, 1.545, 0.016), (0.040, 1.500, 0.008), (0.050, 1.457, 0.000)], 0.006)],
     "The middle scalene is the largest of the scalene muscles, running from most of the neck vertebrae to the first rib. It "
     "raises the first rib when breathing hard and bends the neck to its side."),
    ("sternohyoid", "sternohyoid", HEAD,
     [tube([(0.008, 1.514, -0.030), (0.010, 1.480, -0.048), (0.011, 1.437, -0.086)], 0.0045, X, 0.8, 0.45)],
     "The sternohyoid is a thin strap muscle at the front of the neck, running from the back of the manubrium of the sternum up "
     "to the hyoid bone. It pulls the hyoid down after swallowing."),
    ("digastric", "digastric", HEAD,
     [tube([(0.050, 1.576, 0.022), (0.030, 1.540, -0.005), (0.016, 1.520, -0.028), (0.012, 1.512, -0.060), (0.010, 1.512, -0.086)], 0.0045, None, 0.7)],
     "The digastric has two bellies joined by a tendon that slides through a loop at the hyoid bone: one runs from behind the "
     "ear, the other from the inside of the chin. It lowers the jaw and raises the hyoid bone in swallowing."),

    # --- Trunk -------------------------------------------------------------------------------
    ("trapezius", "trapezius", TRUNK,
     [tube([(0.008, 1.605, 0.104), (0.045, 1.520, 0.082), (0.110, 1.470, 0.060), (0.165, 1.462, 0.020)], 0.030, Y, 0.5, 0.25),
      tube([(0.006, 1.430, 0.108), (0.070, 1.425, 0.112), (0.140, 1.436, 0.085), (0.180, 1.456, 0.030)], 0.045, Y, 0.7, 0.15),
      tube([(0.006, 1.180, 0.104), (0.040, 1.280, 0.114), (0.075, 1.370, 0.112), (0.090, 1.405, 0.106)], 0.042, X, 0.4, 0.15)],
     "The trapezius is the large, flat, diamond-shaped muscle of the upper back and the back of the neck. It runs from the back "
     "of the skull and the spinous processes of the neck and chest vertebrae out to the clavicle and the spine of the scapula. "
     "Its upper fibres lift the shoulders, its middle fibres pull the shoulder blades together and its lower fibres draw them down."),
    ("pectoralis_major", "pectoralis major", TRUNK,
     [tube([(0.050, 1.440, -0.086), (0.110, 1.425, -0.070), (0.178, 1.375, -0.022)], 0.018, Y, 0.6, 0.35),
      tube([(0.020, 1.360, -0.118), (0.080, 1.350, -0.112), (0.140, 1.355, -0.070), (0.180, 1.365, -0.020)], 0.030, Y, 0.5, 0.3),
      tube([(0.035, 1.255, -0.112), (0.090, 1.280, -0.110), (0.150, 1.330, -0.060), (0.178, 1.355, -0.018)], 0.022, Y, 0.5, 0.3)],
     "The pectoralis major is the large fan-shaped muscle of the chest. It runs from the clavicle, the sternum and the upper "
     "costal cartilages to a ridge on the front of the humerus, and forms the front fold of the armpit. It draws the arm across "
     "the body, turns it inwards and pulls it down from a raised position, as in climbing or throwing."),
    ("pectoralis_minor", "pectoralis minor", TRUNK,
     [tube([(0.075, 1.300, -0.102), (0.100, 1.360, -0.085), (0.140, 1.425, -0.030), (0.149, 1.440, -0.010)], 0.016, Y, 0.5, 0.35)],
     "The pectoralis minor is a thin triangular muscle under the pectoralis major, running from the third to fifth ribs up to "
     "the coracoid process of the scapula. It pulls the shoulder blade forwards and down, and raises the ribs in forced breathing."),
    ("subclavius", "subclavius", TRUNK,
     [tube([(0.040, 1.440, -0.068), (0.075, 1.447, -0.068), (0.110, 1.448, -0.058)], 0.004)],
     "The subclavius is a small pencil-shaped muscle under the clavicle, running from the first rib to the underside of the "
     "collarbone. It steadies the clavicle and pulls it down and forwards."),
    ("serratus_anterior", "serratus anterior", TRUNK,
     [tube([(0.118, 1.360, -0.060), (0.143, 1.360, 0.000), (0.120, 1.380, 0.060), (0.074, 1.400, 0.080)], 0.016, Y, 0.6, 0.3),
      tube([(0.128, 1.290, -0.055), (0.150, 1.300, 0.010), (0.125, 1.320, 0.068), (0.078, 1.330, 0.086)], 0.018, Y, 0.6, 0.3),
      tube([(0.130, 1.220, -0.040), (0.148, 1.240, 0.020), (0.120, 1.270, 0.078), (0.084, 1.285, 0.092)], 0.016, Y, 0.6, 0.3)],
     "The serratus anterior wraps around the side of the chest from the first eight or nine ribs to the inner border of the "
     "scapula. Its saw-toothed slips can be seen on the side of the chest. It holds the shoulder blade against the ribs and "
     "swings it forwards, as in punching or pushing, and helps raise the arm above the head."),
    ("latissimus_dorsi", "latissimus dorsi", TRUNK,
     [tube([(0.006, 1.290, 0.112), (0.090, 1.270, 0.100), (0.145, 1.300, 0.055), (0.168, 1.350, 0.015)], 0.042, Y, 0.4, 0.16),
      tube([(0.010, 1.060, 0.094), (0.100, 1.120, 0.092), (0.150, 1.230, 0.050), (0.170, 1.340, 0.012)], 0.048, Y, 0.4, 0.16)],
     "The latissimus dorsi is the broadest muscle of the back. It runs from the spinous processes of the lower chest and lumbar "
     "vertebrae, the back of the pelvis and the lower ribs to a groove at the front of the humerus, forming the back fold of the "
     "armpit. It pulls the raised arm down and back and turns it inwards, as in rowing, swimming and climbing."),
    ("rhomboid_major", "rhomboid major", TRUNK,
     [tube([(0.006, 1.370, 0.110), (0.040, 1.345, 0.106), (0.070, 1.315, 0.098)], 0.020, (0, 0.7, 0.7), 0.7, 0.3)],
     "The rhomboid major runs from the spinous processes of the upper chest vertebrae out and down to the inner border of the "
     "scapula. With the rhomboid minor it pulls the shoulder blades together and holds them against the chest wall."),
    ("rhomboid_minor", "rhomboid minor", TRUNK,
     [tube([(0.006, 1.445, 0.098), (0.038, 1.425, 0.100), (0.066, 1.405, 0.098)], 0.010, (0, 0.7, 0.7), 0.7, 0.35)],
     "The rhomboid minor is a small band just above the rhomboid major, running from the lower neck and first chest vertebrae "
     "to the scapula at the root of its spine. It pulls the shoulder blade towards the spine."),
    ("rectus_abdominis", "rectus abdominis", TRUNK,
     [tube([(0.040, 1.235, -0.106), (0.045, 1.150, -0.114), (0.042, 1.050, -0.116), (0.034, 0.950, -0.106), (0.016, 0.868, -0.080)],
           0.034, X, 0.5, 0.22)],
     "The rectus abdominis is the long, flat muscle at the front of the abdomen, running from the pubic bone up to the lower "
     "costal cartilages and the tip of the sternum. Tendinous bands cross it and give the 'six-pack' look. It bends the trunk "
     "forwards and tightens the abdominal wall, as when coughing or lifting the legs."),
    ("pyramidalis", "pyramidalis", TRUNK,
     [tube([(0.012, 0.866, -0.080), (0.010, 0.890, -0.092), (0.005, 0.920, -0.100)], 0.007, X, 0.9, 0.4)],
     "The pyramidalis is a small triangular muscle at the lower end of the rectus abdominis, from the pubic bone to the midline "
     "of the abdominal wall. It tenses the linea alba; many people lack it on one side or both."),
    ("external_oblique", "external oblique", TRUNK,
     [tube([(0.135, 1.230, -0.060), (0.142, 1.130, -0.045), (0.145, 1.050, -0.025), (0.130, 0.990, -0.030)], 0.045, Z, 0.6, 0.12),
      tube([(0.120, 1.200, -0.085), (0.110, 1.100, -0.100), (0.085, 1.000, -0.104)], 0.030, X, 0.6, 0.15)],
     "The external oblique is the largest and outermost of the flat muscles of the side of the abdomen. Its fibres run down and "
     "forwards from the lower eight ribs to the iliac crest and a broad tendon sheet at the front. It bends the trunk, turns it "
     "to the opposite side and squeezes the abdomen."),
    ("internal_oblique", "internal oblique", TRUNK,
     [tube([(0.128, 1.150, -0.020), (0.136, 1.080, -0.030), (0.138, 1.020, -0.040), (0.122, 0.985, -0.055)], 0.040, Z, 0.6, 0.12)],
     "The internal oblique lies under the external oblique, its fibres running up and forwards at right angles to it, from the "
     "iliac crest and the lower back to the lower ribs and the front tendon sheet. It bends the trunk and turns it to the same side."),
    ("transversus_abdominis", "transversus abdominis", TRUNK,
     [tube([(0.100, 1.130, 0.040), (0.128, 1.080, 0.000), (0.128, 1.020, -0.040), (0.105, 0.990, -0.075)], 0.035, Y, 0.6, 0.12)],
     "The transversus abdominis is the deepest of the abdominal muscles, its fibres running across the belly like a corset from "
     "the lower ribs, the lower back and the pelvis to the front tendon sheet. It holds the organs in and steadies the spine "
     "before the body moves."),
    ("iliocostalis", "iliocostalis", TRUNK,
     [tube([(0.055, 0.980, 0.090), (0.065, 1.100, 0.098), (0.066, 1.250, 0.098), (0.055, 1.400, 0.082)], 0.011)],
     "The iliocostalis is the outer column of the erector spinae, the long muscles that keep the back upright. It runs from the "
     "iliac crest and the sacrum up along the angles of the ribs to the neck vertebrae, and straightens and bends the spine to the side."),
    ("longissimus", "longissimus", TRUNK,
     [tube([(0.030, 0.970, 0.096), (0.036, 1.100, 0.106), (0.036, 1.250, 0.110), (0.032, 1.420, 0.088), (0.040, 1.560, 0.050)], 0.012)],
     "The longissimus is the middle and longest column of the erector spinae, running from the sacrum and lumbar vertebrae up to "
     "the transverse processes of the vertebrae, the ribs and, at its top, the mastoid process. It holds the back and neck upright."),
    ("spinalis", "spinalis", TRUNK,
     [tube([(0.012, 1.150, 0.108), (0.012, 1.250, 0.116), (0.012, 1.330, 0.116), (0.010, 1.420, 0.098)], 0.006)],
     "The spinalis is the innermost column of the erector spinae, a slender band beside the spinous processes of the chest "
     "vertebrae. It straightens the spine."),
    ("quadratus_lumborum", "quadratus lumborum", TRUNK,
     [tube([(0.085, 1.020, 0.055), (0.070, 1.080, 0.058), (0.055, 1.150, 0.056)], 0.020, X, 0.6, 0.4)],
     "The quadratus lumborum is a flat, four-sided muscle in the back wall of the abdomen, from the iliac crest to the twelfth "
     "rib and the lumbar vertebrae. It bends the trunk to the side and holds the lowest rib steady in breathing."),

    # --- Shoulder and arm -------------------------------------------------------------------------------
    ("deltoid", "deltoid", ARM,
     [tube([(0.140, 1.458, -0.045), (0.195, 1.420, -0.035), (0.212, 1.360, -0.010), (0.205, 1.300, 0.003)], 0.016, None, 0.5),
      tube([(0.188, 1.462, 0.005), (0.214, 1.420, 0.012), (0.220, 1.360, 0.012), (0.206, 1.300, 0.006)], 0.016, None, 0.5),
      tube([(0.140, 1.430, 0.080), (0.190, 1.415, 0.060), (0.212, 1.360, 0.035), (0.205, 1.300, 0.010)], 0.016, None, 0.5)],
     "The deltoid is the thick triangular muscle that caps the shoulder. It runs from the outer clavicle, the acromion and the "
     "spine of the scapula down to a bump halfway down the humerus. Its middle part lifts the arm out to the side; its front "
     "and back parts swing the arm forwards and backwards."),
    ("supraspinatus", "supraspinatus", ARM,
     [tube([(0.080, 1.432, 0.090), (0.130, 1.445, 0.065), (0.185, 1.438, 0.020)], 0.009)],
     "The supraspinatus fills the hollow above the spine of the scapula and passes under the acromion to the top of the humerus. "
     "One of the four rotator cuff muscles, it starts lifting the arm to the side and holds the head of the humerus in its socket."),
    ("infraspinatus", "infraspinatus", ARM,
     [tube([(0.090, 1.340, 0.106), (0.140, 1.370, 0.092), (0.192, 1.402, 0.040)], 0.026, Y, 0.4, 0.25)],
     "The infraspinatus covers most of the back of the scapula below its spine and runs to the back of the top of the humerus. "
     "A rotator cuff muscle, it turns the arm outwards and keeps the shoulder joint steady."),
    ("teres_minor", "teres minor", ARM,
     [tube([(0.130, 1.330, 0.078), (0.165, 1.360, 0.062), (0.195, 1.390, 0.032)], 0.007)],
     "The teres minor is a narrow rotator cuff muscle along the outer border of the scapula, running to the back of the humerus "
     "just below the infraspinatus. It turns the arm outwards and steadies the shoulder."),
    ("subscapularis", "subscapularis", ARM,
     [tube([(0.090, 1.360, 0.066), (0.130, 1.390, 0.040), (0.165, 1.400, -0.008)], 0.026, Y, 0.4, 0.25)],
     "The subscapularis is the largest rotator cuff muscle, lying on the front of the scapula against the ribs and running to "
     "the small tubercle at the front of the humerus. It turns the arm inwards and holds the joint together from the front."),
    ("teres_major", "teres major", ARM,
     [tube([(0.088, 1.290, 0.095), (0.125, 1.320, 0.070), (0.160, 1.355, 0.010)], 0.012)],
     "The teres major runs from the lower corner of the scapula to the front of the humerus, beside the latissimus dorsi. It "
     "pulls the arm down and back and turns it inwards."),
    ("coracobrachialis", "coracobrachialis", ARM,
     [tube([(0.150, 1.438, -0.012), (0.163, 1.360, -0.014), (0.176, 1.270, 0.000)], 0.007)],
     "The coracobrachialis is a slender muscle on the inner upper arm, from the coracoid process of the scapula to the middle "
     "of the humerus. It draws the arm forwards and towards the body."),
    ("biceps_brachii", "biceps brachii", ARM,
     [tube([(0.158, 1.430, -0.010), (0.190, 1.340, -0.030), (0.206, 1.240, -0.036), (0.214, 1.150, -0.026), (0.226, 1.075, -0.004)], 0.017)],
     "The biceps brachii is the two-headed muscle at the front of the upper arm. Both heads start on the scapula and join in a "
     "belly that ends in a tendon on the radius just below the elbow. It bends the elbow and turns the palm upwards, as in "
     "turning a screwdriver."),
    ("brachialis", "brachialis", ARM,
     [tube([(0.196, 1.230, -0.004), (0.206, 1.170, -0.016), (0.212, 1.115, -0.014), (0.214, 1.070, 0.004)], 0.013)],
     "The brachialis lies under the biceps on the lower front of the humerus and runs across the elbow to the ulna. It is the "
     "main muscle that bends the elbow, whatever the position of the hand."),
    ("triceps_brachii", "triceps brachii", ARM,
     [tube([(0.165, 1.385, 0.038), (0.190, 1.290, 0.058), (0.204, 1.190, 0.058), (0.210, 1.120, 0.050)], 0.019),
      tube([(0.200, 1.330, 0.035), (0.215, 1.250, 0.050), (0.210, 1.150, 0.054)], 0.013)],
     "The triceps brachii is the three-headed muscle at the back of the upper arm. Its heads start on the scapula and the back "
     "of the humerus and end in a common tendon on the olecranon, the point of the elbow. It straightens the elbow, as in pushing."),
    ("anconeus", "anconeus", ARM,
     [tube([(0.242, 1.105, 0.034), (0.232, 1.085, 0.042), (0.222, 1.065, 0.044)], 0.006)],
     "The anconeus is a small triangular muscle at the back of the elbow, from the lateral epicondyle of the humerus to the "
     "ulna. It helps straighten the elbow and steadies the joint."),
    ("brachioradialis", "brachioradialis", ARM,
     [tube([(0.232, 1.180, 0.012), (0.252, 1.110, -0.004), (0.268, 1.010, -0.004), (0.276, 0.920, 0.002), (0.280, 0.868, 0.008)], 0.011)],
     "The brachioradialis runs along the thumb side of the forearm from the lower humerus to the lower end of the radius. It "
     "bends the elbow, most strongly when the thumb points up, as in lifting a mug."),
    ("pronator_teres", "pronator teres", ARM,
     [tube([(0.193, 1.105, 0.012), (0.220, 1.060, -0.006), (0.252, 1.000, 0.000)], 0.008)],
     "The pronator teres crosses the upper forearm from the medial epicondyle of the humerus to the middle of the radius. It "
     "turns the palm downwards and helps bend the elbow."),

    # --- Forearm flexors ---------------------------------------------------------------------
    ("flexor_carpi_radialis", "flexor carpi radialis", FLEX,
     [tube([(0.196, 1.100, 0.004), (0.220, 1.010, -0.012), (0.245, 0.930, -0.010), (0.262, 0.866, -0.006)], 0.008)],
     "The flexor carpi radialis runs from the medial epicondyle of the humerus down the front of the forearm to the base of the "
     "second metacarpal. It bends the wrist and tilts the hand towards the thumb."),
    ("palmaris_longus", "palmaris longus", FLEX,
     [tube([(0.197, 1.100, -0.002), (0.222, 0.990, -0.018), (0.244, 0.900, -0.016), (0.254, 0.848, -0.012)], 0.006)],
     "The palmaris longus is a slender muscle with a long tendon that runs to the sheet of tissue in the palm. It tightens the "
     "palm and helps bend the wrist; about one person in seven lacks it."),
    ("flexor_carpi_ulnaris", "flexor carpi ulnaris", FLEX,
     [tube([(0.190, 1.100, 0.024), (0.198, 1.000, 0.018), (0.215, 0.920, 0.010), (0.235, 0.860, 0.004)], 0.009)],
     "The flexor carpi ulnaris runs along the little-finger side of the front of the forearm to the pisiform bone of the wrist. "
     "It bends the wrist and tilts the hand towards the little finger."),
    ("flexor_digitorum_superficialis", "flexor digitorum superficialis", FLEX,
     [tube([(0.200, 1.090, 0.006), (0.226, 1.000, -0.012), (0.240, 0.920, -0.014), (0.250, 0.870, -0.010)], 0.011)],
     "The flexor digitorum superficialis lies in the middle layer of the forearm's front. Its four tendons pass through the "
     "wrist to the middle bones of the fingers, which it bends, together with the wrist."),
    ("flexor_digitorum_profundus", "flexor digitorum profundus", FLEX,
     [tube([(0.210, 1.050, 0.022), (0.222, 0.980, 0.006), (0.234, 0.920, 0.002), (0.246, 0.870, 0.000)], 0.011)],
     "The flexor digitorum profundus is the deepest flexor of the forearm, lying on the ulna. Its four tendons run to the tips "
     "of the fingers; it is the only muscle that bends the last joint of the fingers."),

    # --- Forearm extensors --------------------------------------------------------------------
    ("extensor_carpi_radialis_longus", "extensor carpi radialis longus", EXT,
     [tube([(0.240, 1.145, 0.018), (0.262, 1.060, 0.020), (0.272, 0.960, 0.022), (0.276, 0.870, 0.022)], 0.009)],
     "The extensor carpi radialis longus runs from just above the lateral epicondyle of the humerus along the back of the thumb "
     "side of the forearm to the second metacarpal. It straightens the wrist and tilts the hand towards the thumb."),
    ("extensor_carpi_radialis_brevis", "extensor carpi radialis brevis", EXT,
     [tube([(0.246, 1.100, 0.024), (0.264, 1.010, 0.030), (0.270, 0.930, 0.030), (0.272, 0.870, 0.028)], 0.008)],
     "The extensor carpi radialis brevis lies beside the longus and ends on the third metacarpal. It holds the wrist straight "
     "while the fingers grip; its tendon is the one strained in tennis elbow."),
    ("extensor_digitorum", "extensor digitorum", EXT,
     [tube([(0.245, 1.100, 0.034), (0.252, 1.000, 0.046), (0.256, 0.920, 0.044), (0.258, 0.862, 0.036)], 0.010)],
     "The extensor digitorum runs down the middle of the back of the forearm from the lateral epicondyle. Its four tendons fan "
     "out over the back of the hand to the fingers, which it straightens."),
    ("extensor_carpi_ulnaris", "extensor carpi ulnaris", EXT,
     [tube([(0.240, 1.100, 0.044), (0.238, 1.000, 0.054), (0.238, 0.920, 0.048), (0.240, 0.862, 0.034)], 0.008)],
     "The extensor carpi ulnaris runs along the back of the little-finger side of the forearm to the fifth metacarpal. It "
     "straightens the wrist and tilts the hand towards the little finger."),
    ("supinator", "supinator", EXT,
     [tube([(0.246, 1.100, 0.026), (0.238, 1.070, 0.034), (0.236, 1.035, 0.016)], 0.007)],
     "The supinator wraps around the upper end of the radius from the lateral epicondyle and the ulna. It turns the palm "
     "upwards, most of all when the elbow is straight."),

    # --- Hand ----------------------------------------------------------------------------------
    ("thenar_muscles", "thenar muscles", HAND,
     [tube([(0.262, 0.836, -0.006), (0.276, 0.806, -0.020), (0.288, 0.776, -0.022)], 0.012, None, 0.6)],
     "The thenar muscles form the ball of the thumb: the short abductor, the short flexor and the opponens of the thumb. They "
     "move the thumb across the palm to meet the fingertips, which makes the human grip so precise."),
    ("hypothenar_muscles", "hypothenar muscles", HAND,
     [tube([(0.240, 0.836, -0.002), (0.234, 0.800, -0.010), (0.230, 0.762, -0.008)], 0.009, None, 0.6)],
     "The hypothenar muscles make the fleshy edge of the palm below the little finger. They move the little finger out, bend "
     "it and cup the palm."),

    # --- Hip -------------------------------------------------------------------------------------
    ("gluteus_maximus", "gluteus maximus", HIP,
     [tube([(0.055, 1.000, 0.090), (0.110, 0.950, 0.095), (0.145, 0.880, 0.060), (0.150, 0.820, 0.030)], 0.040, (1, -0.5, 0), 0.5, 0.4),
      tube([(0.020, 0.900, 0.090), (0.070, 0.860, 0.105), (0.120, 0.830, 0.080), (0.148, 0.810, 0.032)], 0.042, (1, 0.3, 0), 0.5, 0.4)],
     "The gluteus maximus is the largest muscle of the body and gives the buttock its shape. It runs from the back of the ilium, "
     "the sacrum and the coccyx to the upper femur and the broad band on the outside of the thigh. It straightens the hip when "
     "climbing stairs, running or rising from a chair."),
    ("gluteus_medius", "gluteus medius", HIP,
     [tube([(0.135, 1.035, 0.030), (0.156, 0.980, 0.030), (0.160, 0.930, 0.018), (0.152, 0.905, 0.012)], 0.028, Z, 0.5, 0.4)],
     "The gluteus medius is a thick, fan-shaped muscle on the outer surface of the ilium, running to the greater trochanter of "
     "the femur. It moves the thigh out to the side and, above all, keeps the pelvis level when standing on one leg in every step."),
    ("gluteus_minimus", "gluteus minimus", HIP,
     [tube([(0.138, 1.000, 0.000), (0.152, 0.950, 0.004), (0.150, 0.912, 0.006)], 0.014, Z, 0.6, 0.45)],
     "The gluteus minimus is the smallest and deepest of the gluteal muscles, under the gluteus medius. It helps move the thigh "
     "out and turn it inwards, and steadies the pelvis in walking."),
    ("piriformis", "piriformis", HIP,
     [tube([(0.022, 0.930, 0.064), (0.070, 0.925, 0.060), (0.120, 0.915, 0.040), (0.145, 0.912, 0.018)], 0.008)],
     "The piriformis is a pear-shaped muscle running from the front of the sacrum through the greater sciatic notch to the top "
     "of the greater trochanter. It turns the thigh outwards; the sciatic nerve usually passes just below it."),
    ("tensor_fasciae_latae", "tensor fasciae latae", HIP,
     [tube([(0.125, 0.988, -0.048), (0.145, 0.930, -0.034), (0.158, 0.860, -0.018), (0.160, 0.800, -0.008)], 0.011)],
     "The tensor fasciae latae runs from the front of the iliac crest into the iliotibial band, the tough strip down the outside "
     "of the thigh. It tightens the band, helps bend and move out the hip, and steadies the knee."),
    ("iliacus", "iliacus", HIP,
     [tube([(0.110, 1.010, 0.000), (0.090, 0.950, -0.030), (0.082, 0.890, -0.048), (0.100, 0.860, -0.005)], 0.016)],
     "The iliacus fills the hollow on the inner side of the ilium. It joins the psoas major in a tendon on the lesser trochanter "
     "of the femur, and together, as the iliopsoas, they are the strongest muscles that bend the hip."),
    ("psoas_major", "psoas major", HIP,
     [tube([(0.024, 1.160, 0.045), (0.040, 1.060, 0.032), (0.055, 0.960, 0.005), (0.075, 0.890, -0.045), (0.100, 0.858, -0.004)], 0.016)],
     "The psoas major is a long, thick muscle beside the lumbar spine. It runs from the last chest and the lumbar vertebrae over "
     "the brim of the pelvis to the lesser trochanter of the femur. With the iliacus it bends the hip, as in lifting the knee, "
     "and it steadies the lower back."),

    # --- Thigh -------------------------------------------------------------------------------------
    ("sartorius", "sartorius", THIGH,
     [tube([(0.122, 0.990, -0.066), (0.105, 0.850, -0.072), (0.070, 0.700, -0.052), (0.060, 0.560, -0.010), (0.068, 0.480, 0.008),
            (0.072, 0.430, -0.012)], 0.008, X, 0.7, 0.5)],
     "The sartorius is the longest muscle of the body, a narrow strap running across the front of the thigh from the anterior "
     "superior iliac spine to the inner side of the tibia. It bends, lifts and turns out the hip and bends the knee, as when "
     "sitting cross-legged."),
    ("rectus_femoris", "rectus femoris", THIGH,
     [tube([(0.112, 0.950, -0.058), (0.112, 0.850, -0.066), (0.106, 0.700, -0.066), (0.096, 0.580, -0.050), (0.090, 0.542, -0.038)], 0.021)],
     "The rectus femoris is the only one of the four quadriceps muscles that crosses the hip as well as the knee. It runs from "
     "the pelvis down the middle of the front of the thigh to the patella, and straightens the knee and bends the hip, as in kicking."),
    ("vastus_lateralis", "vastus lateralis", THIGH,
     [tube([(0.145, 0.880, 0.002), (0.160, 0.780, -0.012), (0.150, 0.660, -0.026), (0.128, 0.570, -0.030), (0.108, 0.532, -0.034)], 0.022)],
     "The vastus lateralis is the largest of the quadriceps muscles, on the outer side of the thigh. It runs from the upper "
     "femur to the patella and, through the patellar ligament, to the tibia, and straightens the knee."),
    ("vastus_medialis", "vastus medialis", THIGH,
     [tube([(0.090, 0.800, -0.014), (0.068, 0.700, -0.030), (0.058, 0.600, -0.034), (0.072, 0.540, -0.034)], 0.021)],
     "The vastus medialis forms the teardrop-shaped bulge on the inner side of the thigh just above the knee. One of the "
     "quadriceps, it straightens the knee and keeps the patella running straight in its groove."),
    ("vastus_intermedius", "vastus intermedius", THIGH,
     [tube([(0.122, 0.850, -0.036), (0.116, 0.750, -0.044), (0.106, 0.650, -0.044), (0.096, 0.565, -0.036)], 0.016)],
     "The vastus intermedius lies deep in the front of the thigh, under the rectus femoris, on the shaft of the femur. It joins "
     "the other quadriceps in the tendon to the patella and straightens the knee."),
    ("gracilis", "gracilis", THIGH,
     [tube([(0.016, 0.845, -0.050), (0.030, 0.740, -0.020), (0.045, 0.620, 0.010), (0.058, 0.500, 0.022), (0.070, 0.432, -0.006)], 0.008, X, 0.6, 0.55)],
     "The gracilis is a long, slender strap on the inner side of the thigh, from the pubic bone to the inner side of the tibia. "
     "It draws the thigh inwards and bends the knee."),
    ("adductor_longus", "adductor longus", THIGH,
     [tube([(0.024, 0.858, -0.066), (0.050, 0.800, -0.050), (0.078, 0.740, -0.024), (0.098, 0.680, 0.018)], 0.014)],
     "The adductor longus is a fan-shaped muscle at the front of the inner thigh, from the pubic bone to the middle of the back "
     "of the femur. It draws the thigh in towards the other leg; a strain of it is the footballer's groin injury."),
    ("adductor_brevis", "adductor brevis", THIGH,
     [tube([(0.026, 0.848, -0.050), (0.060, 0.810, -0.020), (0.095, 0.780, 0.018), (0.112, 0.775, 0.026)], 0.012)],
     "The adductor brevis lies behind the adductor longus, from the pubic bone to the upper back of the femur. It draws the "
     "thigh inwards and helps bend the hip."),
    ("adductor_magnus", "adductor magnus", THIGH,
     [tube([(0.050, 0.832, 0.030), (0.060, 0.760, 0.046), (0.065, 0.650, 0.042), (0.072, 0.560, 0.024), (0.075, 0.515, 0.012)], 0.020)],
     "The adductor magnus is the largest of the adductors, a thick triangular muscle at the back of the inner thigh, from the "
     "pubic and ischial bones to the whole length of the back of the femur. It draws the thigh in and straightens the hip."),
    ("pectineus", "pectineus", THIGH,
     [tube([(0.040, 0.866, -0.062), (0.075, 0.852, -0.040), (0.110, 0.838, -0.006)], 0.010, Y, 0.7, 0.5)],
     "The pectineus is a flat, four-sided muscle at the top of the inner thigh, from the pubic bone to just below the lesser "
     "trochanter. It bends the hip and draws the thigh inwards."),
    ("biceps_femoris", "biceps femoris", THIGH,
     [tube([(0.066, 0.830, 0.052), (0.090, 0.740, 0.066), (0.115, 0.640, 0.060), (0.128, 0.540, 0.044), (0.132, 0.452, 0.024)], 0.017)],
     "The biceps femoris is the outer of the three hamstrings. Its long head starts on the ischial tuberosity and its short "
     "head on the femur; they meet in a tendon on the head of the fibula. It bends the knee and straightens the hip."),
    ("semitendinosus", "semitendinosus", THIGH,
     [tube([(0.060, 0.830, 0.054), (0.064, 0.740, 0.070), (0.064, 0.640, 0.062), (0.062, 0.530, 0.040), (0.070, 0.432, -0.002)], 0.013)],
     "The semitendinosus is an inner hamstring, its fleshy belly above a long cord-like tendon that curves round the knee to "
     "the inner side of the tibia. It bends the knee and straightens the hip."),
    ("semimembranosus", "semimembranosus", THIGH,
     [tube([(0.066, 0.820, 0.046), (0.074, 0.720, 0.052), (0.076, 0.610, 0.048), (0.072, 0.510, 0.034)], 0.016)],
     "The semimembranosus is the deepest of the hamstrings, under the semitendinosus, from the ischial tuberosity to the back of "
     "the inner condyle of the tibia. It bends the knee, straightens the hip and turns the leg inwards."),

    # --- Leg ---------------------------------------------------------------------------------------
    ("tibialis_anterior", "tibialis anterior", LEG,
     [tube([(0.108, 0.440, -0.026), (0.112, 0.330, -0.032), (0.104, 0.200, -0.030), (0.094, 0.110, -0.024), (0.086, 0.045, -0.058)], 0.012)],
     "The tibialis anterior lies beside the shin bone, from the outer side of the tibia to the inner arch of the foot. It lifts "
     "the foot at the ankle, so that the toes clear the ground in each step, and turns the sole inwards."),
    ("extensor_digitorum_longus", "extensor digitorum longus", LEG,
     [tube([(0.124, 0.440, -0.012), (0.126, 0.300, -0.022), (0.120, 0.160, -0.024), (0.114, 0.060, -0.050), (0.118, 0.030, -0.100)], 0.008)],
     "The extensor digitorum longus runs down the front of the leg beside the tibialis anterior; its four tendons cross the top "
     "of the foot to the lesser toes. It straightens the toes and lifts the foot."),
    ("extensor_hallucis_longus", "extensor hallucis longus", LEG,
     [tube([(0.120, 0.320, -0.014), (0.112, 0.200, -0.024), (0.100, 0.080, -0.030), (0.094, 0.030, -0.110)], 0.006)],
     "The extensor hallucis longus lies between the tibialis anterior and the extensor digitorum longus and runs to the big toe, "
     "which it lifts. It also helps lift the foot at the ankle."),
    ("fibularis_longus", "fibularis longus", LEG,
     [tube([(0.134, 0.440, 0.014), (0.142, 0.330, 0.016), (0.142, 0.200, 0.020), (0.140, 0.100, 0.026), (0.136, 0.050, 0.030)], 0.010)],
     "The fibularis longus runs down the outer side of the leg from the head of the fibula; its tendon passes behind the outer "
     "ankle and under the sole to the base of the big toe. It turns the sole outwards and supports the arches of the foot."),
    ("fibularis_brevis", "fibularis brevis", LEG,
     [tube([(0.138, 0.300, 0.020), (0.142, 0.200, 0.024), (0.142, 0.110, 0.028), (0.138, 0.060, 0.030)], 0.008)],
     "The fibularis brevis lies under the fibularis longus on the lower fibula and runs behind the outer ankle to the base of "
     "the fifth metatarsal. It turns the sole outwards and steadies the ankle."),
    ("gastrocnemius", "gastrocnemius", LEG,
     [tube([(0.072, 0.492, 0.036), (0.080, 0.420, 0.062), (0.088, 0.340, 0.072), (0.095, 0.230, 0.058)], 0.024),
      tube([(0.118, 0.492, 0.036), (0.116, 0.420, 0.058), (0.108, 0.340, 0.066), (0.098, 0.230, 0.056)], 0.021),
      tube([(0.096, 0.240, 0.056), (0.098, 0.140, 0.060), (0.100, 0.040, 0.066)], 0.008, None, 0.8)],
     "The gastrocnemius is the two-headed muscle that gives the calf its shape. Its heads start on the two condyles of the femur "
     "and join the soleus in the Achilles tendon on the heel bone. It rises on the toes and bends the knee, and it powers walking, "
     "running and jumping."),
    ("soleus", "soleus", LEG,
     [tube([(0.122, 0.440, 0.032), (0.110, 0.350, 0.050), (0.098, 0.250, 0.050), (0.096, 0.150, 0.046)], 0.022, X, 0.6, 0.6)],
     "The soleus is a broad, flat muscle under the gastrocnemius, from the backs of the tibia and fibula to the Achilles tendon. "
     "It points the foot down and keeps the body from falling forwards when standing; its veins help pump blood back to the heart."),
    ("tibialis_posterior", "tibialis posterior", LEG,
     [tube([(0.100, 0.400, 0.022), (0.094, 0.300, 0.026), (0.086, 0.180, 0.024), (0.070, 0.070, 0.010), (0.072, 0.030, -0.020)], 0.010)],
     "The tibialis posterior is the deepest muscle of the back of the leg, between the tibia and the fibula. Its tendon passes "
     "behind the inner ankle to the bones of the sole; it points the foot, turns the sole inwards and holds up the inner arch."),
    ("flexor_digitorum_longus", "flexor digitorum longus", LEG,
     [tube([(0.086, 0.350, 0.022), (0.080, 0.250, 0.028), (0.074, 0.150, 0.026), (0.068, 0.060, 0.006), (0.090, 0.015, -0.060)], 0.008)],
     "The flexor digitorum longus runs down the back of the tibia; its tendon passes behind the inner ankle and divides under the "
     "sole into four for the lesser toes. It curls the toes and helps hold up the arch."),
    ("flexor_hallucis_longus", "flexor hallucis longus", LEG,
     [tube([(0.126, 0.300, 0.026), (0.116, 0.200, 0.034), (0.104, 0.120, 0.036), (0.088, 0.040, 0.010), (0.096, 0.012, -0.080)], 0.009)],
     "The flexor hallucis longus lies on the back of the fibula and sends its tendon under the sole to the big toe. It bends the "
     "big toe and gives the last push off the ground in each step."),
    ("popliteus", "popliteus", LEG,
     [tube([(0.122, 0.482, 0.022), (0.100, 0.455, 0.032), (0.080, 0.430, 0.030)], 0.007, None, 0.7)],
     "The popliteus is a small, thin muscle behind the knee, from the outer condyle of the femur to the back of the tibia. It "
     "unlocks the straightened knee by turning the femur slightly, so the knee can bend."),
]

# The diaphragm is one muscle across the midline: a dome of fibres from the central tendon to
# the lower ribs, the sternum and the lumbar spine.
DIAPHRAGM_RIM = [(0.000, 1.190, -0.090), (0.070, 1.150, -0.075), (0.115, 1.120, -0.020), (0.110, 1.110, 0.045),
                 (0.060, 1.100, 0.060), (-0.060, 1.100, 0.060), (-0.110, 1.110, 0.045), (-0.115, 1.120, -0.020),
                 (-0.070, 1.150, -0.075)]
DIAPHRAGM_TOP = [(0.060, 1.225, -0.010), (-0.060, 1.215, -0.010), (0.000, 1.205, -0.020)]
DIAPHRAGM = ("diaphragm", "Diaphragm", TRUNK,
             "The diaphragm is the dome-shaped sheet of muscle that separates the chest from the abdomen. Its fibres run from the "
             "lower ribs, the tip of the sternum and the lumbar spine up to a central tendon under the heart. When it contracts "
             "the dome flattens and draws air into the lungs: it is the main muscle of breathing.")
