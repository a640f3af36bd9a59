"""The main vessels and nerves, as tubes along their courses (metres, body frame). Entries with
side=True are given for the left (x > 0) and mirrored; the others are single, as written."""

ARTERIES = "Arteries"
VEINS = "Veins"
NERVES = "Nerves"

RENAL_ARTERY = ("The renal artery leaves the side of the abdominal aorta just below the superior mesenteric artery and runs to the hilum of "
     "the kidney. The kidneys receive about a fifth of all the blood the heart pumps, through these two short arteries.")

COMMON_CAROTID = ("The common carotid artery runs up the side of the neck beside the windpipe and the larynx, where its pulse can be felt. "
     "At the level of the upper larynx it divides into the external carotid, for the face and scalp, and the internal carotid, "
     "for the brain and the eye. On the left it springs from the arch of the aorta, on the right from the brachiocephalic trunk.")
SUBCLAVIAN = ("The subclavian artery arches over the first rib behind the clavicle to supply the arm. It gives branches to the brain, "
     "the neck, the chest wall and the shoulder, and continues into the armpit as the axillary artery.")

BRACHIOCEPHALIC_VEIN = ("The brachiocephalic vein is formed behind the inner end of the clavicle by the internal jugular and subclavian veins. The "
     "left one crosses behind the sternum, the right one runs almost straight down; they join to form the superior vena cava.")

# (key, name, group, side, [points], radius, description)
VESSELS = [
    # The arch's branches start on the aorta's axis, so that they leave its wall square to it
    # instead of running along it. The right common carotid and subclavian spring from the
    # brachiocephalic trunk, the left ones from the arch, so the sides are given one by one.
    ("brachiocephalic_trunk", "Brachiocephalic trunk", ARTERIES, False,
     [(0.001, 1.374, -0.012), (-0.007, 1.405, -0.014), (-0.012, 1.432, -0.014), (-0.022, 1.445, -0.028)], 0.0068,
     "The brachiocephalic trunk is the first and largest branch of the arch of the aorta. After a short course up and to the "
     "right it divides behind the right sternoclavicular joint into the right common carotid and right subclavian arteries, "
     "which supply the right side of the head and neck and the right arm."),
    ("common_carotid_artery_left", "Left common carotid artery", ARTERIES, False,
     [(0.009, 1.378, -0.004), (0.016, 1.420, -0.016), (0.024, 1.460, -0.024), (0.030, 1.520, -0.016), (0.032, 1.560, -0.008)],
     0.0044, COMMON_CAROTID),
    ("common_carotid_artery_right", "Right common carotid artery", ARTERIES, False,
     [(-0.022, 1.445, -0.028), (-0.026, 1.480, -0.024), (-0.030, 1.520, -0.016), (-0.032, 1.560, -0.008)],
     0.0044, COMMON_CAROTID),
    ("subclavian_artery_left", "Left subclavian artery", ARTERIES, False,
     [(0.016, 1.376, 0.006), (0.026, 1.412, 0.000), (0.045, 1.448, -0.018), (0.085, 1.452, -0.030), (0.125, 1.432, -0.026),
      (0.155, 1.415, -0.008)], 0.0047, SUBCLAVIAN),
    ("subclavian_artery_right", "Right subclavian artery", ARTERIES, False,
     [(-0.022, 1.445, -0.028), (-0.045, 1.454, -0.024), (-0.085, 1.452, -0.030), (-0.125, 1.432, -0.026), (-0.155, 1.415, -0.008)],
     0.0047, SUBCLAVIAN),
    ("brachial_artery", "brachial artery", ARTERIES, True,
     [(0.160, 1.400, -0.004), (0.180, 1.300, -0.008), (0.196, 1.200, -0.010), (0.208, 1.110, -0.018), (0.222, 1.070, -0.012)], 0.0030,
     "The brachial artery is the main artery of the upper arm, running down its inner side beside the biceps to the front of the "
     "elbow, where it divides into the radial and ulnar arteries. It is the artery a blood-pressure cuff squeezes."),
    # The renal arteries start on the aorta's axis (left of the midline), so that they leave its
    # wall square to it, and run to the hila; the right kidney lies lower, so the two are given
    # one by one.
    ("renal_artery_left", "Left renal artery", ARTERIES, False,
     [(0.006, 1.080, -0.006), (0.030, 1.074, 0.020), (0.048, 1.070, 0.045)], 0.0031,
     RENAL_ARTERY),
    ("renal_artery_right", "Right renal artery", ARTERIES, False,
     [(0.004, 1.080, -0.006), (-0.030, 1.066, 0.020), (-0.048, 1.052, 0.045)], 0.0031,
     RENAL_ARTERY),
    ("common_iliac_artery", "common iliac artery", ARTERIES, True,
     [(0.002, 1.022, -0.012), (0.024, 0.992, -0.010), (0.046, 0.962, -0.004)], 0.0060,
     "The common iliac artery is one of the two branches into which the abdominal aorta divides at the level of the fourth "
     "lumbar vertebra. It runs down and out to the brim of the pelvis and divides into the internal and external iliac arteries."),
    ("external_iliac_artery", "external iliac artery", ARTERIES, True,
     [(0.046, 0.962, -0.004), (0.064, 0.912, -0.024), (0.082, 0.870, -0.044)], 0.0045,
     "The external iliac artery runs along the brim of the pelvis to pass under the inguinal ligament, where it becomes the "
     "femoral artery. It carries the blood supply of the whole leg."),
    ("internal_iliac_artery", "internal iliac artery", ARTERIES, True,
     [(0.046, 0.962, -0.004), (0.046, 0.920, 0.016), (0.046, 0.870, 0.034)], 0.0035,
     "The internal iliac artery dips into the pelvis and supplies the bladder, the reproductive organs, the rectum and the "
     "muscles of the buttock. Its branches join those of the other side freely, so that a blocked branch seldom starves a pelvic organ."),
    ("femoral_artery", "femoral artery", ARTERIES, True,
     [(0.084, 0.862, -0.048), (0.082, 0.780, -0.044), (0.076, 0.690, -0.030), (0.072, 0.600, 0.004), (0.084, 0.530, 0.028),
      (0.092, 0.480, 0.030)], 0.0045,
     "The femoral artery enters the thigh under the inguinal ligament, where its pulse can be felt in the groin, and runs down "
     "the front and inner side of the thigh. It passes through a gap in the adductor magnus to the back of the knee, where it "
     "becomes the popliteal artery."),
    ("superior_vena_cava", "Superior vena cava", VEINS, False,
     [(-0.023, 1.425, -0.026), (-0.025, 1.380, -0.024), (-0.023, 1.335, -0.020)], 0.0080,
     "The superior vena cava is the large vein that returns the blood of the head, the neck, the arms and the chest to the right "
     "atrium of the heart. It is formed behind the first right costal cartilage by the joining of the two brachiocephalic veins."),
    ("inferior_vena_cava", "Inferior vena cava", VEINS, False,
     [(-0.020, 0.962, 0.026), (-0.022, 1.050, 0.036), (-0.020, 1.140, 0.032), (-0.016, 1.225, 0.004)], 0.0090,
     "The inferior vena cava is the largest vein of the body. It runs up the back of the abdomen to the right of the aorta, "
     "collecting the blood of the legs, the pelvis, the kidneys and the liver, and passes through the diaphragm into the right "
     "atrium of the heart."),
    # The left brachiocephalic vein crosses behind the sternum to the right; the right one is
    # short and steep: they meet at the top of the superior vena cava.
    ("brachiocephalic_vein_left", "Left brachiocephalic vein", VEINS, False,
     [(0.032, 1.440, -0.048), (0.008, 1.432, -0.040), (-0.023, 1.425, -0.027)], 0.0060, BRACHIOCEPHALIC_VEIN),
    ("brachiocephalic_vein_right", "Right brachiocephalic vein", VEINS, False,
     [(-0.032, 1.442, -0.048), (-0.027, 1.434, -0.037), (-0.023, 1.425, -0.027)], 0.0060, BRACHIOCEPHALIC_VEIN),
    ("internal_jugular_vein", "internal jugular vein", VEINS, True,
     [(0.038, 1.565, 0.004), (0.041, 1.510, -0.017), (0.036, 1.470, -0.036), (0.032, 1.442, -0.048)], 0.0055,
     "The internal jugular vein drains the blood of the brain, the face and the neck. It runs down the neck beside the common "
     "carotid artery, under the sternocleidomastoid, and joins the subclavian vein behind the clavicle."),
    ("common_iliac_vein", "common iliac vein", VEINS, True,
     [(-0.004, 0.958, 0.030), (0.016, 0.938, 0.020), (0.036, 0.918, 0.010)], 0.0060,
     "The common iliac vein gathers the blood of the leg and the pelvis at the brim of the pelvis. The two common iliac veins "
     "join at the fifth lumbar vertebra to form the inferior vena cava."),
    ("femoral_vein", "femoral vein", VEINS, True,
     [(0.074, 0.862, -0.043), (0.072, 0.780, -0.039), (0.066, 0.690, -0.024), (0.064, 0.600, 0.013), (0.078, 0.530, 0.037),
      (0.086, 0.480, 0.039)], 0.0050,
     "The femoral vein runs up the thigh beside the femoral artery and carries the blood of the leg back to the trunk. In the "
     "groin it lies just inside the artery and becomes the external iliac vein under the inguinal ligament."),
]

NERVE_LIST = [
    ("brachial_plexus", "brachial plexus", NERVES, True,
     [(0.030, 1.510, 0.022), (0.060, 1.470, 0.006), (0.095, 1.445, -0.012), (0.126, 1.423, -0.010), (0.158, 1.405, -0.002)], 0.0040,
     "The brachial plexus is the network of nerves for the arm, formed by the lower four neck nerves and the first chest nerve. "
     "Its roots, trunks and cords run from the side of the neck under the clavicle into the armpit, where they give the nerves "
     "of the shoulder, arm and hand."),
    ("lumbosacral_plexus", "lumbosacral plexus", NERVES, True,
     [(0.030, 1.060, 0.046), (0.045, 0.990, 0.050), (0.055, 0.935, 0.058), (0.060, 0.900, 0.058)], 0.0040,
     "The lumbosacral plexus is the network formed by the lumbar and sacral nerves, in the back wall of the abdomen and on the "
     "back wall of the pelvis. It gives the nerves of the lower abdominal wall, the pelvis and the whole leg, the femoral and "
     "sciatic nerves among them."),
    ("sciatic_nerve", "sciatic nerve", NERVES, True,
     [(0.060, 0.900, 0.058), (0.090, 0.840, 0.068), (0.100, 0.740, 0.060), (0.098, 0.640, 0.050), (0.098, 0.540, 0.040),
      (0.100, 0.480, 0.034)], 0.0050,
     "The sciatic nerve is the thickest and longest nerve of the body, about as wide as a thumb. It leaves the pelvis below the "
     "piriformis, runs down the back of the thigh under the hamstrings and divides above the knee into the tibial and common "
     "fibular nerves, which serve the leg and the foot. Pressure on its roots causes sciatica."),
    ("femoral_nerve", "femoral nerve", NERVES, True,
     [(0.048, 1.000, 0.024), (0.070, 0.930, -0.010), (0.090, 0.870, -0.050), (0.094, 0.800, -0.054)], 0.0030,
     "The femoral nerve comes from the lumbar part of the plexus, runs down in the groove between the psoas and the iliacus and "
     "enters the thigh beside the femoral artery. It moves the quadriceps and carries feeling from the front of the thigh and "
     "the inner side of the leg."),
    ("median_nerve", "median nerve", NERVES, True,
     [(0.161, 1.404, 0.002), (0.187, 1.301, 0.001), (0.201, 1.201, -0.003), (0.216, 1.103, -0.021), (0.236, 0.980, -0.014),
      (0.252, 0.850, -0.010)], 0.0025,
     "The median nerve runs down the middle of the arm and forearm to the hand, passing through the carpal tunnel at the wrist. "
     "It moves most of the forearm flexors and the thumb muscles and carries feeling from the thumb side of the palm; squeezed "
     "in the carpal tunnel it causes tingling in the fingers."),
    ("ulnar_nerve", "ulnar nerve", NERVES, True,
     [(0.160, 1.400, 0.006), (0.180, 1.300, 0.018), (0.188, 1.200, 0.030), (0.190, 1.110, 0.036), (0.208, 0.980, 0.020),
      (0.234, 0.850, 0.002)], 0.0025,
     "The ulnar nerve runs down the inner side of the arm and behind the medial epicondyle of the elbow, the 'funny bone', "
     "where a knock makes the little finger tingle. It moves most of the small muscles of the hand and carries feeling from the "
     "little-finger side of the hand."),
    ("radial_nerve", "radial nerve", NERVES, True,
     [(0.162, 1.398, 0.010), (0.186, 1.320, 0.050), (0.212, 1.220, 0.034), (0.236, 1.140, 0.008), (0.248, 1.060, 0.020),
      (0.262, 0.950, 0.030)], 0.0025,
     "The radial nerve winds round the back of the humerus in a groove and comes forward at the outer side of the elbow. It "
     "moves the triceps and all the muscles that straighten the wrist and the fingers, and carries feeling from the back of the "
     "hand."),
]
